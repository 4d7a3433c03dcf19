# The library reaches nothing of the host but its programming interface: every symbol the module
# takes from elsewhere is one the interface library exports, one of the C and C++ runtime
# (versioned by glibc, libstdc++ or libgcc), one of {fmt}, or a sanitizer's; and no source file
# under src/ includes a path through "..".
# -DLIB=<module> -DAPI=<the interface library as modules link it> -DSRC=<src folder>
cmake_minimum_required(VERSION 3.25)
function(dynamic_symbols file filter out)
  execute_process(COMMAND nm -D ${filter} ${file} OUTPUT_VARIABLE text RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "nm failed on ${file}")
  endif()
  string(REGEX MATCHALL "[^\n]+" rows "${text}")
  set(names "")
  foreach(row IN LISTS rows)
    string(REGEX REPLACE "^[0-9a-f ]* [A-Za-z] " "" name "${row}")
    list(APPEND names "${name}")
  endforeach()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

dynamic_symbols(${API} --defined-only interface)
dynamic_symbols(${LIB} --undefined-only taken)
# A sanitizer's runtime lies in the program, not in a versioned library: the C functions it
# intercepts and the allocation operators it replaces reach the module unversioned.
set(sanitized FALSE)
foreach(name IN LISTS taken)
  if(name MATCHES "^__(asan|ubsan|lsan)_")
    set(sanitized TRUE)
  endif()
endforeach()
set(strangers "")
foreach(name IN LISTS taken)
  if(sanitized AND (name MATCHES "^[A-Za-z_][A-Za-z0-9_]*$" AND NOT name MATCHES "^_Z"
                    OR name MATCHES "^_Z(nw|na|dl|da)[a-zA-Z0-9_]*$"))
    continue()
  endif()
  if(name MATCHES "@(GLIBC|GLIBCXX|CXXABI|GCC)_[0-9.]+$")
    continue()  # the C and C++ runtime
  endif()
  if(name IN_LIST interface)
    continue()
  endif()
  if(name MATCHES "^_ZN?K?3fmt" OR name MATCHES "^_Z(TI|TV|TS)N3fmt")
    continue()  # {fmt}
  endif()
  if(name MATCHES "^(_ITM_|__gmon_start__$|__cxa_|__(asan|ubsan|lsan|sanitizer|sancov)_)")
    continue()  # weak hooks of the runtime, and the sanitizers' runtime
  endif()
  list(APPEND strangers "${name}")
endforeach()
if(strangers)
  execute_process(COMMAND c++filt ${strangers} OUTPUT_VARIABLE readable)
  message(FATAL_ERROR "the module takes symbols that are not the interface's:\n${readable}")
endif()

file(GLOB_RECURSE sources ${SRC}/*.h ${SRC}/*.cpp)
set(climbing "")
foreach(source IN LISTS sources)
  file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][^>\"]*\\.\\.")
  if(includes)
    list(APPEND climbing "${source}: ${includes}")
  endif()
endforeach()
if(climbing)
  string(REPLACE ";" "\n" climbing "${climbing}")
  message(FATAL_ERROR "sources of the library include paths through \"..\":\n${climbing}")
endif()
