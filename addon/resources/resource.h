// Resource identifiers. The numbers are the product's own and stay as they are:
// other copies of the add-on and the localised modules refer to them.
#pragma once

#define IDS_PROJNAME 100
#define IDS_SUPPORT_EMAIL 32946
#define IDS_NOT_AUTHORIZED 33019
