// The host's plug-in records, laid out as the host reads them.
#ifndef VELMORIC_PLUGIN_PLUGININTERFACE_H
#define VELMORIC_PLUGIN_PLUGININTERFACE_H

#include <cstddef>

#include "platform/WideText.h"
#include "platform/WinApi.h"

namespace Velmoric {

// The host's main window and its two editor views, in this order.
struct NppData {
  HWND _nppHandle;
  HWND _scintillaMainHandle;
  HWND _scintillaSecondHandle;
};

struct ShortcutKey {
  bool _isCtrl;
  bool _isAlt;
  bool _isShift;
  UCHAR _key;
};

// A menu command: no arguments, no result, the C calling convention.
using PFUNCPLUGINCMD = void (*)();

constexpr int kMenuItemNameLength = 64;  // code units, the terminating zero included

// One menu entry.
struct FuncItem {
  WideChar _itemName[kMenuItemNameLength];
  PFUNCPLUGINCMD _pFunc;
  int _cmdID;  // set by the host
  bool _init2Check;
  ShortcutKey* _pShKey;  // null: no shortcut
};

// The host reads these records from its own declarations: sizes and offsets must match.
constexpr size_t kPointer = sizeof(void*);
static_assert(sizeof(WideChar) == 2);
static_assert(sizeof(NppData) == 3 * kPointer);
static_assert(offsetof(NppData, _scintillaSecondHandle) == 2 * kPointer);
static_assert(sizeof(ShortcutKey) == 4 && offsetof(ShortcutKey, _key) == 3);
static_assert(offsetof(FuncItem, _pFunc) == 128);
static_assert(offsetof(FuncItem, _cmdID) == 128 + kPointer);
static_assert(offsetof(FuncItem, _init2Check) == 128 + kPointer + 4);
static_assert(offsetof(FuncItem, _pShKey) == sizeof(FuncItem) - kPointer);
static_assert(sizeof(FuncItem) == (kPointer == 8 ? 152 : 144));

}  // namespace Velmoric

#endif
