// Fuzz target: the log-options file (rules, targets and named values) of the data folder, read as
// the options of the running log. Its file targets stay inside the logs folder of the fuzz home.
#include "FuzzLogic.h"
#include "FuzzTarget.h"

#include "dtpLog.h"

#include <fstream>

VORN_FUZZ_TARGET(log_options) {
    FuzzLogicHost();
    dtpLog& log = dtpLog::getInstance();
    std::ofstream(log.getOptionsFilePath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    log.loadOptions(true);
}
