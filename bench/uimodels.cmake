# The object tree's placed-data test: the cost of one drawn row with 100 and with 10,000 placed
# objects in the front document.
vorn_add_bench(treeModelPlaced_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/treeModelPlaced_bench.cpp
  LIBS vorngeneric)

# The icon decoder: time per icon, and the drawings of 1,000 rows of icon views with cached icons.
vorn_add_bench(iconDecode_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/iconDecode_bench.cpp
  LIBS vornuicode)
if(TARGET iconDecode_bench)
  target_compile_definitions(iconDecode_bench PRIVATE VORN_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
# The attribute tree: finding an attribute among 10,000 loaded nodes through the identifier index
# and by the walk over every node it replaces, and the server requests of collecting a ticked tree.
vorn_add_bench(attrTree_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/attrTree_bench.cpp
  LIBS vorngeneric
  INCLUDES ${CMAKE_SOURCE_DIR}/tests/uimodels)
# The object tree: time and server calls of expanding an object with 50 attributes and 20 assets
# (and one with 5 and 2); the calls stay at three per expansion.
vorn_add_bench(objectTree_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/objectTree_bench.cpp
  LIBS vorngeneric
  INCLUDES ${CMAKE_SOURCE_DIR}/tests/uimodels)
# The image search grid: the time of drawing 150 items at a thumbnail size of 90 (all of them
# shown), and how often each thumbnail was decoded over the draws (once).
vorn_add_bench(imageSearchGrid_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/imageSearchGrid_bench.cpp
  LIBS vornuicode
  INCLUDES ${CMAKE_SOURCE_DIR}/tests/uimodels)
if(TARGET imageSearchGrid_bench)
  add_dependencies(imageSearchGrid_bench VORNInDesignLogic)
  target_compile_definitions(imageSearchGrid_bench PRIVATE VORN_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                             LOGIC_PLUGIN="$<TARGET_FILE:VORNInDesignLogic>")
endif()
