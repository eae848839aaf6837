// The viewer's program file.
#include "app/Programmstart.h"
#include "viewer/Viewer_Main.h"

// Starts the viewer program, its main window made as a TViewerForm.
int main(int argc, char** argv)
{
    return StarteProgramm(argc, argv, ViewerProgramm(),
                          [] { return std::make_unique<TViewerForm>(); });
}
