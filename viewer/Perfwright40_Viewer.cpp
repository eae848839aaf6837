// The viewer's program file.
#include "app/Programmstart.h"
#include "viewer/Viewer_Main.h"

int main(int argc, char** argv)
{
    return StarteProgramm(argc, argv, QStringLiteral("Perfwright-Viewer 4.0"),
                          [] { return std::make_unique<TViewerForm>(); });
}
