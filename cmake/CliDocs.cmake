# cmake -DCLI=path/to/tabrino-cli -DOUT=folder -P CliDocs.cmake
# Writes OUT/tabrino-cli.1.gz (compressed without a name or time stamp, so the same program
# gives the same bytes) and OUT/tabrino-cli, the bash completion.
file(MAKE_DIRECTORY ${OUT})
# Under the sanitizer presets a leak report at exit would fail the build for nothing.
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
execute_process(COMMAND ${CLI} --help-man OUTPUT_FILE ${OUT}/tabrino-cli.1 RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "tabrino-cli --help-man failed: ${status}")
endif()
execute_process(COMMAND gzip -9nf ${OUT}/tabrino-cli.1 RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip failed: ${status}")
endif()
execute_process(COMMAND ${CLI} --completion bash OUTPUT_FILE ${OUT}/tabrino-cli.new
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "tabrino-cli --completion bash failed: ${status}")
endif()
file(RENAME ${OUT}/tabrino-cli.new ${OUT}/tabrino-cli)
