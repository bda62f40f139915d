#include "UnitHint_Records.h"

// The start-up hints show until their gesture is used; the others retire at their first showing.
THint HintClick;
THint HintMenu;
THint HintList{.Text = QString(), .Enable = true, .Once = true};
THint HintSize{.Text = QString(), .Enable = true, .Once = true};
THint HintFont{.Text = QString(), .Enable = true, .Once = true};
THint HintOpacity{.Text = QString(), .Enable = true, .Once = true};
