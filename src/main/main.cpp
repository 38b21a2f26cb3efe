/*
 * Passes the arguments to ondrel::Main and returns its exit status.
 */
#include "modMain.h"

int main(int argc, char** argv) {
    return ondrel::Main(argc, argv);
}
