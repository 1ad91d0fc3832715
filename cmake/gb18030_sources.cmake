# clang has no -fexec-charset, but it keeps the bytes of a narrow literal that is not UTF-8 as they
# are. So a clang build compiles a GB18030 copy of src/, tests/fuzz/ and tests/support/, rooted at
# QUILLO_SOURCE_ROOT and made here at configure time: an edited, added or removed source runs the
# configure again, which converts what is newer than its copy. (No wide literal outside src/win32/
# holds anything but ASCII; clang would refuse one that held GB18030 bytes.)

# How many 0x5C bytes a file holds: in a copy, a character whose second byte is 0x5C ("‐", "乗",
# …) would escape what follows it in a literal or a comment.
function(count_backslashes file out)
  file(READ ${file} text)
  string(REGEX REPLACE "[^\\\\]+" "" text "${text}")
  string(LENGTH "${text}" count)
  set(${out} ${count} PARENT_SCOPE)
endfunction()

set(QUILLO_SOURCE_ROOT ${CMAKE_BINARY_DIR}/gb18030)
file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
  src/*.cpp src/*.h src/*.inc tests/fuzz/*.cpp tests/fuzz/*.h tests/support/*.h)
list(FILTER sources EXCLUDE REGEX "^src/win32/")
file(GLOB_RECURSE copies RELATIVE ${QUILLO_SOURCE_ROOT} ${QUILLO_SOURCE_ROOT}/*)
foreach(path IN LISTS copies)
  if(NOT path IN_LIST sources)
    file(REMOVE ${QUILLO_SOURCE_ROOT}/${path})  # so that no glob or #include finds it
  endif()
endforeach()
foreach(path IN LISTS sources)
  set(copy ${QUILLO_SOURCE_ROOT}/${path})
  if(${CMAKE_SOURCE_DIR}/${path} IS_NEWER_THAN ${copy})
    get_filename_component(folder ${copy} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    execute_process(COMMAND iconv -f UTF-8 -t GB18030 ${CMAKE_SOURCE_DIR}/${path}
      OUTPUT_FILE ${copy} RESULT_VARIABLE failed)
    count_backslashes(${CMAKE_SOURCE_DIR}/${path} before)
    count_backslashes(${copy} after)
    if(failed OR NOT before EQUAL after)
      file(REMOVE ${copy})
      message(FATAL_ERROR "${path} is not UTF-8, or holds a character whose GB18030 bytes hold a \\")
    endif()
  endif()
endforeach()
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${sources})

# Stack traces name the sources themselves through the debug information (UBSan's messages name
# the copies, whose lines are the same).
add_compile_options(-Wno-invalid-source-encoding
  -ffile-prefix-map=${QUILLO_SOURCE_ROOT}=${CMAKE_SOURCE_DIR})
