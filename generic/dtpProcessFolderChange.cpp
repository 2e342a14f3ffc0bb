// The process-wide subject for changes of the data folder and the log options.
#include "dtpProcessFolderChange.h"

dtpProcessFolderChange& dtpProcessFolderChange::instance() {
    static dtpProcessFolderChange theInstance;
    return theInstance;
}
