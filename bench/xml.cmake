# Reading and writing of the XML element model, side by side with pugixml.
if(TARGET PkgConfig::PUGIXML)
  vorn_add_bench(dtpXMLElement_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/dtpXMLElement_bench.cpp
    LIBS vorngeneric PkgConfig::PUGIXML)
endif()
