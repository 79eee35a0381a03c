#pragma once

namespace testing_support {

// Registers the pictures the windows of a test executable use: the program's for the program's
// windows (ProgramPictures.cpp), the layer tests' own for theirs (vcl/LayerPictures.cpp).
void RegisterTestPictures();

} // namespace testing_support
