# Checks that WAVFORGE_VECTOR_DIR holds the conformance bitstreams. Without them the
# decoder's accuracy goes untested: under CI (environment CI=true) that stops the
# configuration, elsewhere it warns and the tests that need them fail.
# Included by the tests' CMakeLists; also runs on its own with cmake -P.
if(NOT EXISTS "${WAVFORGE_VECTOR_DIR}/l3-compl.bit")
  set(vector_message "MPEG audio conformance vectors not found in '${WAVFORGE_VECTOR_DIR}'; set WAVFORGE_VECTOR_DIR to the folder that holds them")
  if("$ENV{CI}" STREQUAL "true")
    message(FATAL_ERROR "${vector_message}")
  else()
    message(WARNING "${vector_message}")
  endif()
endif()
