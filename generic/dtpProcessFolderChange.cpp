#include "dtpProcessFolderChange.h"

dtpProcessFolderChange& dtpProcessFolderChange::instance() {
    static dtpProcessFolderChange theInstance;
    return theInstance;
}
