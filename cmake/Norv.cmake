# Shared build rules of the project: every folder uses these so that
# warnings, sanitizers and include paths stay the same everywhere.

set(NORV_RAIZ ${PROJECT_SOURCE_DIR})

# ccache when the machine has it. Paths under the checkout are taken relative,
# so two checkouts of the project share what each compiled.
find_program(NORV_CCACHE ccache)
if(NORV_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${NORV_RAIZ}
      CCACHE_NOHASHDIR=1 ${NORV_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

if(NORV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
# Fuzzing checks memory and undefined behaviour in the readers themselves, not only in the
# targets' own files: every object is built with the sanitizers, and an undefined-behaviour
# report stops the run as a crash does.
if(NORV_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  # The record layer stores and looks up what the readers hand it; it reads no input itself.
  # Tracing its comparisons (field names against field names, mostly) steered nothing and took
  # close to half of the import targets' time (docs/fuzz.md). Its edges still count as coverage.
  set(NORV_FUZZ_SIN_TRAZA_COMPARACIONES miDjangoModel_v122)
endif()

# Our own code: warnings are errors.
function(norv_avisos destino)
  target_compile_options(${destino} PRIVATE -Wall -Wextra -Werror)
  # GCC's uninitialised-use analysis misreads the sanitizers' instrumentation
  # (false reports on moved variants); the plain build keeps the warning. After
  # -Wall, which would turn it on again.
  if(NORV_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${destino} PRIVATE -Wno-maybe-uninitialized)
  endif()
endfunction()

# One library per folder. Shared in the ordinary build: 130-odd test programs
# then link against one copy of each library instead of carrying all of them
# (and their debug information) each. Static in the fuzzing build, whose
# instrumented objects are linked into the targets alone.
if(NORV_FUZZ)
  set(NORV_TIPO_BIBLIOTECA STATIC)
else()
  set(NORV_TIPO_BIBLIOTECA SHARED)
  # All in one folder, so a program's run path has one entry to search instead of one
  # per library; calls inside a library bound at link time, not looked up at start-up.
  set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
  add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY>:LINKER:-Bsymbolic-functions>)
endif()

# NORV_RAIZ_FUENTE and NORV_DIR_FIXTURES, for every library, program and test.
add_library(raizFuente ${NORV_TIPO_BIBLIOTECA} ${NORV_RAIZ}/cmake/raizFuente.cpp)
target_include_directories(raizFuente PRIVATE ${NORV_RAIZ})
target_compile_definitions(raizFuente PRIVATE NORV_RAIZ="${NORV_RAIZ}")
target_compile_options(raizFuente INTERFACE -include ${NORV_RAIZ}/cmake/raizFuente.h)
set_target_properties(raizFuente PROPERTIES POSITION_INDEPENDENT_CODE ON)

# norv_biblioteca(nombre fuente... [DEPENDE lib...] [PUBLICO lib...])
# One library per folder, named after the folder. Headers are
# included from the repository root: #include "plataforma/qv4z/valor.h".
function(norv_biblioteca nombre)
  cmake_parse_arguments(A "" "" "DEPENDE;PUBLICO" ${ARGN})
  add_library(${nombre} ${NORV_TIPO_BIBLIOTECA} ${A_UNPARSED_ARGUMENTS})
  target_include_directories(${nombre} PUBLIC ${NORV_RAIZ} ${CMAKE_BINARY_DIR}/generado)
  target_link_libraries(${nombre} PUBLIC ${A_PUBLICO} raizFuente PRIVATE ${A_DEPENDE})
  norv_avisos(${nombre})
  # Sources compiled in batches: most of a file's compile time is the headers it shares with
  # its neighbours. So names local to a file (anonymous namespace, static) must be unique in
  # its library.
  set_target_properties(${nombre} PROPERTIES UNITY_BUILD ${NORV_UNITY}
                        UNITY_BUILD_BATCH_SIZE ${NORV_UNITY_LOTE})
  # The fuzzing build makes only what its targets link.
  if(NORV_FUZZ)
    set_target_properties(${nombre} PROPERTIES EXCLUDE_FROM_ALL ON)
    if(nombre IN_LIST NORV_FUZZ_SIN_TRAZA_COMPARACIONES)
      target_compile_options(${nombre} PRIVATE -fno-sanitize-coverage=trace-cmp)
    endif()
  endif()
endfunction()

# Every test runs through this launcher: a home, documents, host and temporary folder of its
# own under the build (scripts/carpetas-propias.sh), never the runner's.
set(NORV_LANZADOR_PRUEBA ${NORV_RAIZ}/scripts/carpetas-propias.sh ${CMAKE_BINARY_DIR}/pruebas)

# The test program both kinds of tests share.
function(norv_programa_prueba nombre)
  cmake_parse_arguments(A "" "" "DEPENDE" ${ARGN})
  find_package(GTest REQUIRED)
  add_executable(${nombre} ${A_UNPARSED_ARGUMENTS})
  target_include_directories(${nombre} PRIVATE ${NORV_RAIZ} ${NORV_RAIZ}/tests)
  target_link_libraries(${nombre} PRIVATE ${A_DEPENDE} raizFuente GTest::gtest GTest::gmock)
  # Test code runs little and compiles often: unoptimised, with line tables only
  # (the libraries under test keep the build's own flags).
  target_compile_options(${nombre} PRIVATE -O0 -g1)
  norv_avisos(${nombre})
  set_target_properties(${nombre} PROPERTIES CROSSCOMPILING_EMULATOR "${NORV_LANZADOR_PRUEBA}")
endfunction()

# A program's tests that take 1 to 2 GB of memory each (MUCHA_MEMORIA) share one lock: the
# suite runs one of them at a time, at any -j.
set(NORV_CERROJO_MEMORIA RESOURCE_LOCK memoriaGrande)

# norv_prueba(nombre fuente... [DEPENDE lib...] [MUCHA_MEMORIA])
# A GoogleTest program registered test by test with CTest.
function(norv_prueba nombre)
  include(GoogleTest)
  cmake_parse_arguments(P "MUCHA_MEMORIA" "" "" ${ARGN})
  norv_programa_prueba(${nombre} ${P_UNPARSED_ARGUMENTS})
  target_link_libraries(${nombre} PRIVATE GTest::gtest_main)
  set(cerrojo)
  if(P_MUCHA_MEMORIA)
    set(cerrojo ${NORV_CERROJO_MEMORIA})
  endif()
  gtest_discover_tests(${nombre} DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "NORV_RAIZ=${NORV_RAIZ}" ${cerrojo})
endfunction()

# norv_prueba_wx(nombre fuente... [DEPENDE lib...] [PANTALLA ANCHOxALTO] [MUCHA_MEMORIA])
# A window test program: the harness of tests/comun starts the toolkit once;
# listing the tests needs no display, running them happens on a virtual display of the
# test's own (scripts/pantalla-propia.sh: the server picks the number, so ctest -j is safe),
# 1280 × 1024 unless PANTALLA gives its size; then the tests' names end in ".ANCHOxALTO".
function(norv_prueba_wx nombre)
  include(GoogleTest)
  cmake_parse_arguments(W "MUCHA_MEMORIA" "PANTALLA" "" ${ARGN})
  norv_programa_prueba(${nombre} ${W_UNPARSED_ARGUMENTS})
  target_link_libraries(${nombre} PRIVATE pruebaVentanas)
  set(pantalla 1280x1024)
  set(sufijo)
  if(W_PANTALLA)
    set(pantalla ${W_PANTALLA})
    set(sufijo TEST_SUFFIX .${W_PANTALLA})
  endif()
  # The variables go on the launcher's command line (ctest's ENVIRONMENT keeps only one
  # through test discovery).
  set_target_properties(${nombre} PROPERTIES CROSSCOMPILING_EMULATOR
    "${NORV_LANZADOR_PRUEBA};env;NORV_RAIZ=${NORV_RAIZ};NO_AT_BRIDGE=1;NORV_CAPTURAS=${CMAKE_BINARY_DIR}/capturas;LSAN_OPTIONS=suppressions=${NORV_RAIZ}/tests/comun/lsan-wx.supp;${NORV_LANZADOR_PANTALLA};-s;-screen 0 ${pantalla}x24")
  # Starting a display can take seconds on a busy machine.
  # Labelled so that they can be run alone: ctest -L ventanas.
  set(cerrojo)
  if(W_MUCHA_MEMORIA)
    set(cerrojo ${NORV_CERROJO_MEMORIA})
  endif()
  gtest_discover_tests(${nombre} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 ${sufijo}
                       PROPERTIES LABELS ventanas ${cerrojo})
endfunction()

# norv_banco(nombre fuente... [DEPENDE lib...]): a Google Benchmark program.
function(norv_banco nombre)
  cmake_parse_arguments(A "" "" "DEPENDE" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${nombre} ${A_UNPARSED_ARGUMENTS})
  target_include_directories(${nombre} PRIVATE ${NORV_RAIZ})
  target_link_libraries(${nombre} PRIVATE ${A_DEPENDE} raizFuente benchmark::benchmark benchmark::benchmark_main)
  norv_avisos(${nombre})
endfunction()

# norv_fuzz(nombre fuente... [DEPENDE lib...] [SEMILLAS carpeta...] [DICCIONARIO archivo])
# A fuzz target of one reader of outside input. Its corpus is corpus/<nombre>/ beside its
# source: the seeds, and every input a fuzzing run found that crashed or hung it, kept once
# mended. The fuzzing build links it with libFuzzer and lists it for scripts/fuzz.sh; the
# ordinary build links it with a main that replays the corpus and the seed folders, as a test.
function(norv_fuzz nombre)
  cmake_parse_arguments(A "" "DICCIONARIO" "DEPENDE;SEMILLAS" ${ARGN})
  set(corpus ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${nombre})
  set(semillas)
  foreach(s IN LISTS A_SEMILLAS)
    cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
    list(APPEND semillas ${s})
  endforeach()
  if(A_DICCIONARIO)
    cmake_path(ABSOLUTE_PATH A_DICCIONARIO BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
  endif()
  add_executable(${nombre} ${A_UNPARSED_ARGUMENTS})
  target_include_directories(${nombre} PRIVATE ${NORV_RAIZ})
  target_link_libraries(${nombre} PRIVATE ${A_DEPENDE} raizFuente)
  norv_avisos(${nombre})
  if(NORV_FUZZ)
    target_compile_options(${nombre} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${nombre} PRIVATE -fsanitize=fuzzer,address,undefined)
    # What scripts/fuzz.sh needs to run it, as shell variables.
    list(TRANSFORM semillas REPLACE "(.+)" "'\\1'" OUTPUT_VARIABLE entreComillas)
    list(JOIN entreComillas " " entreComillas)
    file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/objetivosFuzz/${nombre}
         CONTENT "binario='$<TARGET_FILE:${nombre}>'\ncorpus='${corpus}'\nsemillas=(${entreComillas})\ndiccionario='${A_DICCIONARIO}'\n")
  else()
    # The replay main, compiled once for all the targets.
    if(NOT TARGET reproducirFuzz)
      add_library(reproducirFuzz OBJECT ${NORV_RAIZ}/fuzz/comun/reproducir.cpp)
      norv_avisos(reproducirFuzz)
    endif()
    target_sources(${nombre} PRIVATE $<TARGET_OBJECTS:reproducirFuzz>)
    set_target_properties(${nombre} PROPERTIES CROSSCOMPILING_EMULATOR "${NORV_LANZADOR_PRUEBA}")
    add_test(NAME ${nombre} COMMAND ${nombre} ${corpus} ${semillas})
    set(limite 1)
    if(NORV_SANITIZE)
      set(limite 10)
    endif()
    set_tests_properties(${nombre} PROPERTIES LABELS fuzz
                         ENVIRONMENT "NORV_RAIZ=${NORV_RAIZ};NORV_FUZZ_LIMITE_S=${limite}")
  endif()
endfunction()

# Adds every immediate sub-folder that has a CMakeLists.txt, so a new
# folder joins the build without editing its parent.
function(norv_subcarpetas)
  file(GLOB hijos LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT hijos)
  foreach(hijo IN LISTS hijos)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${hijo} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${hijo}/CMakeLists.txt)
      add_subdirectory(${hijo})
    endif()
  endforeach()
endfunction()

# norv_imagenes_complemento(objetivo subcarpeta png...): a target that copies the pictures into
# <host>/<plugins>/norv/<subcarpeta>/ for both plug-ins folders.
function(norv_imagenes_complemento objetivo subcarpeta)
  set(copias)
  foreach(png IN LISTS ARGN)
    get_filename_component(nombre ${png} NAME)
    foreach(plugins Plugins Plugins_Norv)
      set(destino ${CMAKE_BINARY_DIR}/qv4z/${plugins}/norv/${subcarpeta}/${nombre})
      add_custom_command(OUTPUT ${destino}
                         COMMAND ${CMAKE_COMMAND} -E copy_if_different ${png} ${destino}
                         DEPENDS ${png} VERBATIM)
      list(APPEND copias ${destino})
    endforeach()
  endforeach()
  add_custom_target(${objetivo} ALL DEPENDS ${copias})
endfunction()
