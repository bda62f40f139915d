#include "UnitHint_Records.h"

THint HintClick;
THint HintMenu;
THint HintList{QString(), true, true};
THint HintSize{QString(), true, true};
THint HintFont{QString(), true, true};
THint HintOpacity{QString(), true, true};
