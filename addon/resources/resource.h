// Resource identifiers. The numbers are the product's own and stay as they are:
// other copies of the add-on and the localised modules refer to them.
#pragma once

#define IDS_PROJNAME 100
#define IDS_SUPPORT_EMAIL 32946
#define IDS_NOT_AUTHORIZED 33019

// Site addresses: the dialog pseudo-address and the names its dialogs are shown by.
#define IDS_DIALOG_URL_FORMAT 32885
#define IDS_DIALOG_QUERY 32889
#define IDS_DIALOG_ALERT 32890
#define IDS_DIALOG_FAVORITES 32891
#define IDS_DIALOG_HTML 32902
#define IDS_DIALOG_HOMEPAGE 32905
#define IDS_DIALOG_PROMPT 33004
#define IDS_DIALOG_VBPROMPT 33020
#define IDS_DIALOG_ACTIVEX 33043
#define IDS_DIALOG_SCRIPTERROR 33055
#define IDS_DIALOG_GEOCITIES 33062
#define IDS_DIALOG_FASTCLICK 33064

// Site lists.
#define IDS_LIST_ON_ALLOW_LIST 32772
#define IDS_LIST_ON_BLOCK_LIST 32773
#define IDS_LIST_ALREADY_ON_LIST 32775
#define IDS_LIST_ALREADY_IN_LIST 32986
#define IDS_LIST_LOCK_FAILED 33018
