// Program entry of px2dspx: hands the command line, as UTF-8, to the driver.
#include "cli/run.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  return px2dspx::RunOnStandardStreams(px2dspx::ProgramArguments(argc, argv));
}
