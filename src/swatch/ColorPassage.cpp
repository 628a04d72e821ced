#include "swatch/ColorPassage.h"

bool BringsIn(TColorPassage passage) {
    switch (passage) {
    case TColorPassage::CopyButton:
    case TColorPassage::ReportLine:
    case TColorPassage::CopyAs:
    case TColorPassage::PairLine: return false;
    case TColorPassage::Paste:
    case TColorPassage::Drop:
    case TColorPassage::Pick:
    case TColorPassage::CommandLine:
    case TColorPassage::RememberedColor:
    case TColorPassage::PairColor: return true;
    }
    return false;
}

bool IsRemembered(TColorPassage passage) {
    switch (passage) {
    // A colour the user copied is one about to be used elsewhere, and so is
    // one brought from another program: those are what the history is for.
    case TColorPassage::CopyButton:
    case TColorPassage::ReportLine:
    case TColorPassage::CopyAs:
    case TColorPassage::Paste:
    case TColorPassage::Drop:
    case TColorPassage::Pick:
    case TColorPassage::CommandLine: return true;
    // The pair's lines speak of two colours, and what went to the clipboard
    // is a ratio, not a colour.
    case TColorPassage::PairLine:
    // Already in the history or the saved colours; choosing one does not
    // reorder them.
    case TColorPassage::RememberedColor:
    // Offered by the report as a step towards a goal, not yet a colour the
    // user took anywhere; copying it afterwards remembers it.
    case TColorPassage::PairColor: return false;
    }
    return false;
}
