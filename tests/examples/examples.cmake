# The example hosts' tests, included by tests/CMakeLists.txt: they run
# examples/host.c (built by examples/CMakeLists.txt) and examples/host.py on
# the component and compare their files with klv837p's.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# A sanitized component loads into python3 only with the sanitizer runtimes
# preloaded.
set(klv_sanitizer_runtime "")
if(KLV_SANITIZE)
  foreach(runtime libasan.so libubsan.so)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
      OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    list(APPEND klv_sanitizer_runtime ${path})
  endforeach()
  list(JOIN klv_sanitizer_runtime ":" klv_sanitizer_runtime)
endif()

add_dependencies(examples_tests klv_example_host klv_component)
target_compile_definitions(examples_tests PRIVATE
  KLV_HOST_C="$<TARGET_FILE:klv_example_host>"
  KLV_PYTHON="${Python3_EXECUTABLE}"
  KLV_COMPONENT="$<TARGET_FILE:klv_component>"
  KLV_VERSION="${PROJECT_VERSION}"
  KLV_SANITIZER_RUNTIME="${klv_sanitizer_runtime}")
