#include "pc/host.h"
