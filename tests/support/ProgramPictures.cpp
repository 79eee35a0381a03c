/*
 * Hands the program's own picture set to the layer's registry.
 */
#include "resources/Pictures.h"
#include "support/TestPictures.h"

void testing_support::RegisterTestPictures() {
    vcl::RegisterPictures(resources::ProgramPictures());
}
