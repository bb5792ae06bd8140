#pragma once

// Where this build's checkout, build folder, generated resources and programs are. Every test
// file sees these names (the build includes this header first); their values live in one source
// file the build writes, so that a cached compile of every other test file serves a checkout at
// any path. They are not string literals: join them with std::string, not by writing them side by
// side with a literal.
namespace iso::test
{
const char* SourceDir();
const char* BinaryDir();
const char* ResourcesDir();
const char* IsopaintPath();
const char* LevelcPath();
const char* TablecPath();
const char* ArtgenPath();
const char* CrashWriterPath();
} // namespace iso::test

#define ISO_SOURCE_DIR (::iso::test::SourceDir())
#define ISO_BINARY_DIR (::iso::test::BinaryDir())
#define ISO_RESOURCES_DIR (::iso::test::ResourcesDir())
#define ISOPAINT_PATH (::iso::test::IsopaintPath())
#define LEVELC_PATH (::iso::test::LevelcPath())
#define TABLEC_PATH (::iso::test::TablecPath())
#define ARTGEN_PATH (::iso::test::ArtgenPath())
#define CRASH_WRITER_PATH (::iso::test::CrashWriterPath())
