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
