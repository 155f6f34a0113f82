/*
 * Maps an option index to its layout, any index outside 0 to 5 giving Text1, and picks out the
 * three text layouts.
 */
#include "labels/BoxLabel.h"

namespace mb::labels {

LabelLayout labelLayoutOfIndex(int index)
{
    return index >= 0 && index <= 5 ? static_cast<LabelLayout>(index) : LabelLayout::Text1;
}

bool isTextLayout(LabelLayout layout)
{
    return layout == LabelLayout::Text1 || layout == LabelLayout::Text2 || layout == LabelLayout::Text6;
}

} // namespace mb::labels
