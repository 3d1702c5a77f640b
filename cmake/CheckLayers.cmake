# The layers the build holds to: core/ and io/ are standard C++ only (no Qt),
# and core/ knows nothing of io/, cli/ or ui/. Checked when the project is
# configured and again before core and io are compiled, so a wrong include is
# named at once with the rule it breaks.
#   include(CheckLayers) + tervo_check_layers(<source dir>)   at configure time
#   cmake -DTERVO_SOURCE_DIR=<dir> -P CheckLayers.cmake          at build time
function(tervo_check_layers root)
  file(GLOB_RECURSE _sources ${root}/core/*.h ${root}/core/*.cpp ${root}/io/*.h ${root}/io/*.cpp)
  set(_faults "")
  foreach(_file IN LISTS _sources)
    file(STRINGS ${_file} _includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    file(RELATIVE_PATH _name ${root} ${_file})
    foreach(_line IN LISTS _includes)
      if(_line MATCHES "[<\"](Q[A-Za-z0-9_]*|Qt[A-Za-z0-9_]*/[^>\"]*)[>\"]")
        string(APPEND _faults "\n  ${_name}: ${_line}  (Qt belongs in ui/)")
      elseif(_name MATCHES "^core/" AND _line MATCHES "[<\"](io|cli|ui)/")
        string(APPEND _faults "\n  ${_name}: ${_line}  (core/ must not depend on io/, cli/ or ui/)")
      endif()
    endforeach()
  endforeach()
  if(_faults)
    message(FATAL_ERROR "Layering broken: core/ and io/ use the standard library only, "
                        "and core/ includes nothing of io/, cli/ or ui/.${_faults}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND TERVO_SOURCE_DIR)
  tervo_check_layers(${TERVO_SOURCE_DIR})
endif()
