#pragma once
// The packing screen prints its box labels through the labels area: this
// bridge is the label printing packing uses in the program (tests of packing
// install a recording double instead).

namespace mb::app {

// Installs the bridge as packing's label printing (once, at start-up).
void installBoxLabelPrinting();

} // namespace mb::app
