# Writes a header holding one digest of the contents of the files listed in LIST (one path a
# line), each taken with its path relative to ROOT, as the constant NAME (kToolStamp by default).
file(STRINGS ${LIST} inputs)
set(all "")
foreach(f IN LISTS inputs)
  file(SHA256 ${f} h)
  file(RELATIVE_PATH rel ${ROOT} ${f})
  string(APPEND all "${rel} ${h}\n")
endforeach()
string(SHA256 digest "${all}")
if(NOT NAME)
  set(NAME kToolStamp)
endif()
file(WRITE ${OUT} "#pragma once\n\ninline constexpr const char* ${NAME} = \"${digest}\";\n")
