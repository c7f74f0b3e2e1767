cmake_policy(VERSION 3.25)
# Holds the code to its layers (the order is the first line of ARCHITECTURE.md): a file of engine/
# includes engine headers only, and a file of a folder of src/ includes headers of its own folder,
# of the folders below it and of the engine, never of a folder above it or of host/.
#
#   cmake -DSOURCE_DIR=<repo> [-DLAYER=<folder>] [-DSTAMP=<file>] -P check_layers.cmake
#
# With LAYER it checks that one folder of src/ (the build runs it before each library, so an upward
# include fails the build); without, the engine and every folder (the ctest). STAMP is touched on
# success. The includes that still run upward are listed in known_upward_includes.txt, each waiting
# for a seam; the list only shrinks: an entry whose include is gone fails too, until it is taken out.
file(READ "${SOURCE_DIR}/ARCHITECTURE.md" architecture)
string(REGEX MATCH "^Layers, lowest first: ([a-z ,]+)" first_line "${architecture}")
if(NOT first_line)
  message(FATAL_ERROR "ARCHITECTURE.md does not begin with the layer order (\"Layers, lowest first: model, ...\")")
endif()
string(REPLACE ", " ";" layers "${CMAKE_MATCH_1}")

set(top_folders engine host tools ${layers})
string(REPLACE ";" "|" top_pattern "${top_folders}")

file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/known_upward_includes.txt" known REGEX "^[^#]")
set(seen "")
set(faults "")

# Appends to faults every include of a file under folder that reaches a folder not in allowed.
function(check_folder folder allowed)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(f ${files})
    file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${top_pattern})/")
    file(RELATIVE_PATH rel "${SOURCE_DIR}" "${f}")
    foreach(line ${lines})
      string(REGEX MATCH "\"((${top_pattern})/[^\"]*)\"" _ "${line}")
      set(header "${CMAKE_MATCH_1}")
      set(target "${CMAKE_MATCH_2}")
      list(FIND allowed "${target}" at)
      if(at EQUAL -1)
        list(FIND known "${rel} ${header}" listed)
        if(listed EQUAL -1)
          list(APPEND faults "${rel} includes ${header}")
        else()
          list(APPEND seen "${rel} ${header}")
        endif()
      endif()
    endforeach()
  endforeach()
  set(faults "${faults}" PARENT_SCOPE)
  set(seen "${seen}" PARENT_SCOPE)
endfunction()

set(below "engine")
foreach(layer ${layers})
  if(NOT DEFINED LAYER OR LAYER STREQUAL layer)
    check_folder("src/${layer}" "${below};${layer}")
  endif()
  list(APPEND below ${layer})
endforeach()
if(NOT DEFINED LAYER)
  check_folder("engine" "engine")
endif()
if(DEFINED LAYER AND NOT LAYER IN_LIST layers)
  message(FATAL_ERROR "src/${LAYER} is not in the layer order of ARCHITECTURE.md")
endif()

foreach(entry ${known})
  string(REGEX MATCH "^src/([a-z]+)/" _ "${entry}")
  if((NOT DEFINED LAYER OR LAYER STREQUAL CMAKE_MATCH_1) AND NOT entry IN_LIST seen)
    list(APPEND faults "known_upward_includes.txt lists \"${entry}\", which is gone: take it out")
  endif()
endforeach()

if(faults)
  string(REPLACE ";" "\n  " report "${faults}")
  message(FATAL_ERROR "Includes that run against the layer order:\n  ${report}")
endif()
if(DEFINED STAMP)
  file(TOUCH "${STAMP}")
endif()
