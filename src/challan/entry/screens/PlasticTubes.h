#pragma once
// The Utility menu's "Refresh PlaticTube": the plastic-tube spools of every
// challan line counted again from its boxes.

class QWidget;

namespace mb::challan {

// Runs the refresh with the main window `window` disabled meanwhile (the
// focus back where it was afterwards), then says it is done.
void refreshPlasticTubesCommand(QWidget* window);

} // namespace mb::challan
