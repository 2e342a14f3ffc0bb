# The host's journal: one-character edits of a large object in commands, against the same edits
# without the journal.
vorn_add_bench(journal_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/journal_bench.cpp
  LIBS vornhostsdk)

# Tables in the stand-in: a 200-row table paginated over ten frames row by row, and fitting the
# columns of a 50 x 10 table; compositions and wall time.
vorn_add_bench(table_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/table_bench.cpp
  LIBS vornhostsdk vorngeneric)

# Server tables placed through the logic plug-in against the test server: a 200-row table
# paginated by the server's mount plug-in over ten frames, and fitting the columns of a 50 x 10
# table; compositions, parts, mount steps and wall time.
if(TARGET vorntestserverlib)
  vorn_add_bench(tablePlace_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tablePlace_bench.cpp
    LIBS vornlogiccode vorntestserverlib)
endif()

# The info job on documents of 1,000 to 9,999 pages, and the growth exponent of its time.
vorn_add_bench(pageInfo_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/pageInfo_bench.cpp
  LIBS vornhostsdk)

# Tree views: expanding a node of 1,000 to 100,000 children and scrolling to its last, over the
# fixture plug-in's tree; node widgets made and rows filled beside the time, and its growth.
# vorn_add_bench makes no target without Google Benchmark, and then there is nothing to set up.
if(benchmark_FOUND AND TARGET vornhost_fixture_plugin)
  vorn_add_bench(treeView_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/treeView_bench.cpp
    LIBS vornhostsdk
    INCLUDES ${CMAKE_SOURCE_DIR}/tests/host)
  target_compile_definitions(treeView_bench PRIVATE FIXTURE_PLUGIN_DIR="$<TARGET_FILE_DIR:vornhost_fixture_plugin>")
  add_dependencies(treeView_bench vornhost_fixture_plugin)
endif()

# The PDF export command on documents of 10 and 100 pages: time per page and file size.
vorn_add_bench(pdfExport_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/pdfExport_bench.cpp
  LIBS vornhostsdk)
