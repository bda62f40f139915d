#pragma once

// Reads the system's font configuration, as the first text measured would. Reading it takes
// longer than anything else before the first frame, so the start does it on a thread of its
// own. Without fontconfig it does nothing.
void ReadFontConfiguration();
