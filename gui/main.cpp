// The norvocad program.
#include <iostream>

#include "app/drawing_summary.h"
#include "model/velmar_cad_doc.h"

int main() {
    CVelmarCADDoc document;
    document.OnNewDocument();
    std::cout << "NorvoCAD: the drawing window is not built yet. A new drawing holds:\n";
    WriteDrawingSummary(document, std::cout);
    return 0;
}
