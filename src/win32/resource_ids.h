// Resource identifiers shared by quillo.rc and the program.
#pragma once

#define IDI_QUILLO 1
