# Instrumentation for the libFuzzer harnesses. Included before the modules so
# that the code under test, not only the harness, carries coverage and the
# sanitizers.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TRAPWISE_FUZZ needs clang: CC=clang CXX=clang++ cmake -DTRAPWISE_FUZZ=ON ...")
endif()
if(TRAPWISE_SANITIZE)
    message(FATAL_ERROR "TRAPWISE_FUZZ brings its own sanitizers; leave TRAPWISE_SANITIZE off")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                    -fno-sanitize-recover=undefined -gline-tables-only)
add_link_options(-fsanitize=address,undefined)
