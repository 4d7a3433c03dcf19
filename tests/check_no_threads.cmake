# The library starts no threads: it imports none of the functions that start one.
execute_process(COMMAND nm -D --undefined-only ${LIB} OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIB}")
endif()
# pthread_create, std::thread's and std::jthread's start (std::async goes through it too), clone,
# C11 threads and OpenMP's parallel regions.
string(REGEX MATCHALL
  "[^\n ]*(pthread_create|_ZNSt6thread15_M_start_thread|clone3?@|thrd_create|GOMP_parallel)[^\n]*"
  found "${out}")
if(found)
  message(FATAL_ERROR "the library imports what starts threads: ${found}")
endif()
