# Sourced by the scripts that check Windows binaries: which DLLs a program of ours may import.
# Windows' own, the UCRT's among them (Windows 10 and later ship it); a runtime DLL of the
# compiler (libc++, libunwind, libgcc, libwinpthread) would be missing on the user's machine.
#
#   windows_ships_dll NAME   (true for a DLL that Windows ships; NAME in any case)
windows_ships_dll() {
  case "${1,,}" in
  kernel32.dll | user32.dll | advapi32.dll | shell32.dll | ntdll.dll | ucrtbase.dll | api-ms-win-*) ;;
  *) return 1 ;;
  esac
}
