# The host's journal: one-character edits of a large object in commands, against the same edits
# without the journal.
vorn_add_bench(journal_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/journal_bench.cpp
  LIBS vornhostsdk)
