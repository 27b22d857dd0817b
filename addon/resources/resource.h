// Resource identifiers. The numbers are the product's own and stay as they are:
// other copies of the add-on and the localised modules refer to them.
#pragma once

#define IDS_PROJNAME 100
