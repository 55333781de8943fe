#pragma once

struct FontChoice;
class ShadowLabel;
class TfrmMain;

// How the options look on the main window's parts: the title and grid fonts, the row height,
// the title shadows, the first day of the week and the hints.
namespace MainLook {

void apply(TfrmMain &main, bool shadows);
// A list title in the title font: its row fits it (the text is shortened to the width).
void fitTitle(ShadowLabel &label, const FontChoice &titleFont);

} // namespace MainLook
