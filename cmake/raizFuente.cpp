/*
 * Returns paths fixed at compile time; NORV_RAIZ must be a string literal.
 */
#include "cmake/raizFuente.h"

extern "C" const char* norvRaizFuente() { return NORV_RAIZ; }

extern "C" const char* norvDirFixtures() { return NORV_RAIZ "/tests/fixtures"; }
