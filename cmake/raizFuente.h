// Where the checkout stands, for the code that reads its datos/ and tests/fixtures/
// folders. Told at run time by one small library, not written into every object, so
// objects compiled in one checkout serve another (ccache).
#pragma once

extern "C" const char* norvRaizFuente();
extern "C" const char* norvDirFixtures();

#define NORV_RAIZ_FUENTE (::norvRaizFuente())
#define NORV_DIR_FIXTURES (::norvDirFixtures())
