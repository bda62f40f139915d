#include "platform/FontConfigReader.h"

#ifdef QUILLON_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

// A configuration that cannot be read is left to the font system to meet again, and report,
// when the program first asks for a font.
void ReadFontConfiguration() {
#ifdef QUILLON_HAVE_FONTCONFIG
    FcInit();
#endif
}
