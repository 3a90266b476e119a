# Every layer folder is one target whose sources are the folder's own files,
# so adding a file never means editing a list.
function(trevanta_sources out dir)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS
       "${dir}/*.cpp" "${dir}/*.h" "${dir}/*.hpp")
  set(${out} ${_srcs} PARENT_SCOPE)
endfunction()

# Sources of a folder without its program entry point (main.cpp), so the
# program's logic can be linked into tests.
function(trevanta_library_sources out dir)
  trevanta_sources(_srcs ${dir})
  list(FILTER _srcs EXCLUDE REGEX "/main\\.cpp$")
  set(${out} ${_srcs} PARENT_SCOPE)
endfunction()

# A target's include folder holds one link per layer folder it may show to
# its users (build/include/<target>/<folder> -> <source>/<folder>), so code
# sees only the layers its target links and a wrong include fails to compile.
function(trevanta_include_links target)
  set(dir ${PROJECT_BINARY_DIR}/include/${target})
  file(MAKE_DIRECTORY ${dir})
  foreach(pair ${ARGN})
    string(REPLACE "=" ";" parts "${pair}")
    list(GET parts 0 name)
    list(LENGTH parts n)
    if(n EQUAL 2)
      list(GET parts 1 folder)
    else()
      set(folder ${name})
    endif()
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${dir}/${name} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${dir})
  else()
    target_include_directories(${target} PUBLIC ${dir})
  endif()
endfunction()

# The layer's own folder, by the same name.
function(trevanta_layer_includes target folder)
  trevanta_include_links(${target} ${folder})
endfunction()
