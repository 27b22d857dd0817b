// The RAzade page: the lists page over the software publishers (the don't-ask and the
// never-trust lists), with the guard's two switches.
#pragma once

#include "options/sp_filter_page.h"

FilterPageKind RAzadePageKind();
