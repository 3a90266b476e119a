#pragma once
// The posing layer as assistive technology sees it: one element per thing
// it poses, each with its named actions: the main device ("Move Left" ...),
// its gizmo ("Device handles": turn, tilt and roll by 5°) and each outlined
// extra device (a button that selects it).
#include <QRectF>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace nimbalo {

struct PosingElement {
    QString name;
    QString description;
    QRectF rect;  // in the layer's points
    bool button = false;
    struct Action {
        QString name;
        std::function<void()> run;
    };
    std::vector<Action> actions;
};

// A layer widget that has elements to show.
class PosingElements {
public:
    virtual ~PosingElements() = default;
    virtual std::vector<PosingElement> accessibleElements() = 0;
};

namespace PosingAccessible {
// Lets assistive technology find the elements of widgets that are
// `PosingElements` (installed once; later calls do nothing).
void install();
}  // namespace PosingAccessible

}  // namespace nimbalo
