# Precompiled headers for CI builds. Nearly all of a joined source's text is
# the standard library, Qt, nlohmann/json and GoogleTest (about 140,000 of a
# model test's 150,000 lines), so a target parses them once into a header
# image instead of once per compile. Local builds keep plain compiles, which
# the compiler cache serves. (A plain
# variable, not an option: scripts/build configures once before it turns the
# CI build on, and an option's default would be fixed at that first pass.)
set(TREVANTA_PCH ${TREVANTA_CI_BUILD})

set(TREVANTA_PCH_STD
    <algorithm> <array> <atomic> <chrono> <cmath> <cstdint> <cstring> <filesystem> <functional> <limits> <map>
    <memory> <mutex> <optional> <set> <span> <string> <string_view> <system_error> <unordered_map> <utility>
    <variant> <vector>)
set(TREVANTA_PCH_KIT ${TREVANTA_PCH_STD} <nlohmann/json.hpp> <QObject> <QString> <QPointer> <QProperty> <QImage>
    <QCoroTask>)
set(TREVANTA_PCH_WIDGETS ${TREVANTA_PCH_KIT} <QWidget> <QPainter> <QPainterPath> <QVBoxLayout> <QHBoxLayout> <QLabel>
    <QMouseEvent>)

# trevanta_precompile(target level [extra headers...]): level is std, kit or
# widgets, the widest set of headers every source of the target may see.
function(trevanta_precompile target level)
  if(NOT TREVANTA_PCH)
    return()
  endif()
  string(TOUPPER ${level} level)
  target_precompile_headers(${target} PRIVATE ${TREVANTA_PCH_${level}} ${ARGN})
endfunction()
