// Resource identifiers shared by quillo.rc and the program.
#pragma once

#define IDI_QUILLO 1
// The phrase lists' six row images, a 120x26 PNG strip.
#define IDR_ROW_IMAGES 2
// Built-in emoticon n (1-42), a GIF, is resource IDR_FIRST_EMOTICON + n.
#define IDR_FIRST_EMOTICON 100
// The same drawn at twice the size, for displays at 150 % scale and more.
#define IDR_FIRST_LARGE_EMOTICON 200
