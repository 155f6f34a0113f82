#pragma once
// The PRINT button of the challan screen hands its request to the print run
// of challan printing: this bridge installs that run in the program, with
// the message boxes, the printer question and the report viewer it needs
// (tests of the challan screen install a recording run instead).

namespace mb::app {

// Installs the bridge as the challan screen's print run (once, at start-up).
void installChallanPrinting();

} // namespace mb::app
