// The editor's program file.
#include "app/Main.h"
#include "app/Programmstart.h"

int main(int argc, char** argv)
{
    return StarteProgramm(argc, argv, EditorProgramm(), [] { return std::make_unique<TForm1>(); });
}
