# Finishes the parser header that runantlr generates: getTokenName refuses
# negative token types, and the constant token tables and sets are readable
# from outside the class.
# Usage: cmake -DHEADER=<VorlaControlParser.hpp> -P FixGeneratedParser.cmake

file(READ "${HEADER}" text)

function(replace_once from to)
  string(FIND "${text}" "${from}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${HEADER}: generated code changed, cannot find: ${from}")
  endif()
  string(REPLACE "${from}" "${to}" changed "${text}")
  set(text "${changed}" PARENT_SCOPE)
endfunction()

replace_once("if( type > getNumTokens() ) return 0;"
             "if( type < 0 || type > getNumTokens() ) return 0;")
replace_once("private:\n\tstatic const char* tokenNames[];"
             "public:\n\tstatic const char* tokenNames[];")

file(WRITE "${HEADER}" "${text}")
