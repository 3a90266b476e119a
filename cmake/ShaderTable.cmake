# Compiles every GLSL stage of a folder (*.vert, *.frag, *.comp) to SPIR-V at
# build time and embeds them as a table {name, words, count} in the static
# library `target`, in namespace `ns`; a stage that does not compile fails the
# build. Stages may include the product's shared GLSL files.
find_program(GLSLC glslc REQUIRED)

function(trevanta_shader_table target ns dir)
  file(GLOB sources CONFIGURE_DEPENDS "${dir}/*.vert" "${dir}/*.frag" "${dir}/*.comp")
  file(GLOB includes CONFIGURE_DEPENDS "${dir}/*.glsl" "${PROJECT_SOURCE_DIR}/shaders/*.glsl")
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/${target})
  file(MAKE_DIRECTORY ${out_dir})

  set(incs)
  set(names)
  foreach(src ${sources})
    get_filename_component(fname ${src} NAME)
    set(spv ${out_dir}/${fname}.spv)
    set(inc ${out_dir}/${fname}.inc)
    add_custom_command(
      OUTPUT ${inc}
      COMMAND ${GLSLC} --target-env=vulkan1.2 -O -Werror -I ${dir} -I ${PROJECT_SOURCE_DIR}/shaders -o ${spv} ${src}
      COMMAND ${CMAKE_COMMAND} -DIN=${spv} -DOUT=${inc} -P ${PROJECT_SOURCE_DIR}/cmake/EmbedSpirv.cmake
      DEPENDS ${src} ${includes} ${PROJECT_SOURCE_DIR}/cmake/EmbedSpirv.cmake
      COMMENT "glslc ${fname}"
      VERBATIM)
    list(APPEND incs ${inc})
    list(APPEND names ${fname})
  endforeach()

  # The table's entry type, in a header that the hand-written sources beside
  # the table include too, so the two can be compiled as one unit.
  file(CONFIGURE OUTPUT ${out_dir}/shader_table.h CONTENT "// Generated: the table of SPIR-V stages.
#pragma once
#include <cstddef>
#include <cstdint>
namespace ${ns} {
struct Embedded { const char* name; const uint32_t* words; std::size_t count; };
extern const Embedded kTable[];
extern const std::size_t kTableSize;
}
")

  set(table ${out_dir}/table.cpp)
  set(body "// Generated: SPIR-V of every shader stage.\n#include \"shader_table.h\"\nnamespace ${ns} {\n")
  set(rows "")
  set(i 0)
  foreach(fname ${names})
    string(APPEND body "static const uint32_t k${i}[] = {\n#include \"${fname}.inc\"\n};\n")
    string(APPEND rows "  {\"${fname}\", k${i}, sizeof(k${i}) / 4},\n")
    math(EXPR i "${i} + 1")
  endforeach()
  if(i EQUAL 0)
    string(APPEND body "extern const Embedded kTable[] = {{nullptr, nullptr, 0}};\nextern const std::size_t kTableSize = 0;\n}\n")
  else()
    string(APPEND body "extern const Embedded kTable[] = {\n${rows}};\nextern const std::size_t kTableSize = ${i};\n}\n")
  endif()
  file(CONFIGURE OUTPUT ${table}.in CONTENT "${body}")
  add_custom_command(OUTPUT ${table}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${table}.in ${table}
    DEPENDS ${incs} ${table}.in)

  add_library(${target} STATIC ${table} ${ARGN})
  target_include_directories(${target} PRIVATE ${out_dir})
endfunction()
