/*
 * Holds the single installed print run in a function-local static; setPrintRun replaces it and
 * printRun reads it.
 */
#include "challan/entry/PrintRequest.h"

namespace mb::challan {

namespace {
PrintRun& installed()
{
    // Created empty on first use, so printRun yields an empty function until a run is set.
    static PrintRun run;
    return run;
}
} // namespace

void setPrintRun(PrintRun run) { installed() = std::move(run); }

const PrintRun& printRun() { return installed(); }

} // namespace mb::challan
