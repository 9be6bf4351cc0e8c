# Files are compiled several at a time as one (a unity build): alone, each spent more time loading
# the precompiled headers and instantiating the same Qt and GoogleTest templates than on its own
# code. A file's own names (its unnamed namespace) must therefore not repeat another file's of the
# same target: a window's texts are <Window>Texts. -DVELMARIS_BATCHES=OFF compiles file by file.
#
# The batches are made here rather than by CMake's UNITY_BUILD, whose batch files name each file by
# its absolute path: in a clone in another folder every batch was then new to the compiler cache,
# which had to run the preprocessor over it again to find it. These name each file by its path in
# the checkout, so a batch reads the same wherever the checkout stands.
#
# A file stays out of the batches when it is marked SKIP_UNITY_BUILD_INCLUSION, when it lies
# outside the checkout or in the build folder (generated), or when it declares a QObject of its
# own (its meta-object code is included at its end from the target's generated folder).
option(VELMARIS_BATCHES "Compile several files of a target at a time as one" ON)
set(VELMARIS_BATCH_SIZE 8)
if(VELMARIS_BATCHES AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # A test fixture in a file's unnamed namespace reads, in a batch, as one a header gives.
  add_compile_options(-Wno-subobject-linkage)
endif()

function(velmaris_batchable_sources target out)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(batchable)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$" OR source MATCHES "^\\$<")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${source_dir}" NORMALIZE OUTPUT_VARIABLE path)
    cmake_path(IS_PREFIX CMAKE_SOURCE_DIR "${path}" NORMALIZE inside)
    cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${path}" NORMALIZE generated)
    if(NOT inside OR generated)
      continue()
    endif()
    get_source_file_property(alone "${path}" DIRECTORY "${source_dir}" SKIP_UNITY_BUILD_INCLUSION)
    if(alone)
      continue()
    endif()
    file(STRINGS "${path}" declares REGEX "Q_OBJECT" LIMIT_COUNT 1)
    if(declares)
      continue()
    endif()
    list(APPEND batchable "${path}")
  endforeach()
  set(${out} ${batchable} PARENT_SCOPE)
endfunction()

function(velmaris_batch_target target)
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|MODULE_LIBRARY|SHARED_LIBRARY)$")
    return()
  endif()
  velmaris_batchable_sources(${target} batchable)
  list(LENGTH batchable count)
  if(count LESS 2)
    return()
  endif()
  get_target_property(source_dir ${target} SOURCE_DIR)
  get_target_property(binary_dir ${target} BINARY_DIR)
  set_source_files_properties(${batchable} DIRECTORY "${source_dir}" PROPERTIES HEADER_FILE_ONLY ON)
  set(batch_files)
  set(first 0)
  set(index 0)
  while(first LESS count)
    set(content "/* ${target}: files compiled as one (cmake/batches.cmake) */\n")
    list(SUBLIST batchable ${first} ${VELMARIS_BATCH_SIZE} batch)
    foreach(path IN LISTS batch)
      cmake_path(RELATIVE_PATH path BASE_DIRECTORY "${CMAKE_SOURCE_DIR}" OUTPUT_VARIABLE relative)
      string(APPEND content "#include \"${relative}\"\n")
    endforeach()
    set(batch_file "${binary_dir}/CMakeFiles/${target}.dir/batch_${index}.cpp")
    file(CONFIGURE OUTPUT "${batch_file}" CONTENT "${content}" @ONLY)
    list(APPEND batch_files "${batch_file}")
    math(EXPR first "${first} + ${VELMARIS_BATCH_SIZE}")
    math(EXPR index "${index} + 1")
  endwhile()
  target_sources(${target} PRIVATE ${batch_files})
  # The batches name their files from the checkout's top.
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
endfunction()

# Every target the project defines, in this folder and the ones below it.
function(velmaris_batch_targets_in directory)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    velmaris_batch_target(${target})
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    velmaris_batch_targets_in(${subdirectory})
  endforeach()
endfunction()
