# Writes ENTRY, the entry of the zip ZIP in Plugin Admin's list of its architecture: the list
# identifies a package by its SHA-256 and installs it from REPOSITORY.
#
# npp-compatible-versions: the plug-in relies on the lexer-library load order of Notepad++ 8.4
# (CreateLexer by name, ILexer5), which replaced GetLexerStatusText and the factory.
cmake_minimum_required(VERSION 3.20)
file(SHA256 "${ZIP}" id)
file(WRITE "${ENTRY}" "{
  \"folder-name\": \"Velmoric\",
  \"display-name\": \"Velmoric\",
  \"version\": \"${VERSION}\",
  \"npp-compatible-versions\": \"[8.4,]\",
  \"id\": \"${id}\",
  \"repository\": \"${REPOSITORY}\",
  \"description\": \"Syntax colouring for Velmoric scripts, from the ordered regular-expression rules of one XML file, Velmoric.xml. Comes with velmoric.exe, which checks a rule file and previews its colours.\",
  \"author\": \"Velmoric developers\",
  \"homepage\": \"${HOMEPAGE}\"
}
")
