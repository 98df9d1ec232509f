#pragma once

// Where the build put what some tests run or read. The build writes these into
// a source of its own, so that no other compiled test depends on the folder the
// checkout and the build lie in (the compiler cache then serves a checkout
// anywhere).
namespace testsupport {

const char* SourceDir();            // the checkout
const char* ClientProgram();        // the client program
const char* SampleServerProgram();  // the sample server program

}  // namespace testsupport
