# Writes the sample description with the writer, then checks the file.
execute_process(COMMAND ${WRITER} ${DESCRIPTION} ${OUTPUT} RESULT_VARIABLE written)
if(NOT written EQUAL 0)
  message(FATAL_ERROR "quill_style_file_writer failed: ${written}")
endif()
execute_process(COMMAND /usr/bin/python3 ${CHECKER} ${DESCRIPTION} ${OUTPUT} RESULT_VARIABLE checked)
if(NOT checked EQUAL 0)
  message(FATAL_ERROR "the written style file does not check: ${checked}")
endif()
