// The vector sink that writes a PDF page's content or an SVG drawing itself: whole
// micrometres of paper written as integers and compressed fast, where Qt's writers spend most
// of a large drawing's time formatting numbers and compressing at their highest level.
#pragma once

#include <cstdint>
#include <string>

#include "app/print_options.h"
#include "app/vector_output.h"
#include "output/bezier_arc.h"
#include "render/vector_sink.h"

// Gathers what a vector pass hands on as the text of one page: a PDF content stream in
// micrometres (its first matrix maps them to points) or an SVG file of width x height
// millimetres, its view box and coordinates millimetres. Pens as CPainterSink draws them: an explicit width (the options' zero
// lineweight for 0), round caps and joins, colours as given or black for a monochrome page;
// the lines of one pen go as one path, in drawing order.
class CPageStreamSink : public IVectorSink, private IBezierTarget {
public:
    CPageStreamSink(VectorFormat format, const CVectorPage& page, const CPrintOptions& options);
    CPageStreamSink(const CPageStreamSink&) = delete;
    CPageStreamSink& operator=(const CPageStreamSink&) = delete;

    void SetPen(const CVectorPen& pen) override;
    void Line(const CDrawPoint& from, const CDrawPoint& to) override;
    void Arc(const CEllipseShape& shape, double from, double to) override;
    void Polygon(std::span<const CDrawPoint> points) override;
    // The whole text, once, after every stroke gathered: the page's content (PDF) or the
    // SVG file.
    std::string Finish();

private:
    struct CPoint {
        int64_t x = 0, y = 0;  // micrometres from the page's top-left corner, y down
        bool operator==(const CPoint&) const = default;
    };
    void Cubic(const CDrawPoint& start, const CDrawPoint& control1, const CDrawPoint& control2,
               const CDrawPoint& end) override;
    CPoint Map(const CDrawPoint& p) const;
    // Path pieces into the text given: a move, a line, a cubic from a point (an SVG's cubic
    // is written relative to it), a closing.
    void MoveTo(std::string& out, const CPoint& p);
    void LineTo(std::string& out, const CPoint& p);
    void CubicTo(std::string& out, const CPoint& from, const CPoint& c1, const CPoint& c2,
                 const CPoint& end);
    void Close(std::string& out);
    void Number(std::string& out, int64_t micrometres) const;
    void Dot(const CPoint& centre);
    // Opens a path of strokes with the current pen unless one is open; whether one was.
    bool BeginStrokes();
    // Ends the open path, then writes the gathered dots with the current pen.
    void Flush();
    // The colour's operands or attribute value.
    std::string Colour() const;

    bool m_pdf;
    CVectorPage m_page;
    double m_scale;  // micrometres per drawing unit
    bool m_monochrome;
    double m_zeroLineweight;  // millimetres
    CVectorPen m_pen;
    double m_width = 0.0;  // micrometres
    std::string m_text;
    std::string m_dots;
    // Whether a path of strokes is open at the text's end, and where it ends, so that a line
    // that goes on from there adds no move.
    bool m_stroking = false;
    CPoint m_current;
    // The SVG text whose last piece is a line, and its length then.
    const std::string* m_lineText = nullptr;
    size_t m_lineEnd = 0;
    // What the PDF's graphics state holds, so that a pen is written only when it changes.
    std::string m_writtenStroke, m_writtenFill;
    double m_writtenWidth = -1.0;
};

// A one-page PDF file whose page is width x height millimetres and whose content is the given
// page text (CPageStreamSink), compressed.
std::string PdfFile(double width, double height, const std::string& content);

