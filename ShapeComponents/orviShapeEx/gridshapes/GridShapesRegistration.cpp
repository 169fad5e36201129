/*
 * Hands the grid a set of lambdas that build its shape manager, shape control, notes and pictures,
 * and then puts the picture's factory into the registry under its class name. Unregistering
 * replaces the set with an empty one and clears the registry.
 */
#include "GridShapesRegistration.h"

#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxGridGraphicContext.h"
#include "GxGridShapeManager.h"
#include "GxImageShape.h"
#include "GxPostilShape.h"
#include "GxShapeControl.h"

using namespace GxShapeBases;

void RegisterGridShapesLibrary()
{
    TGxGridShapeFactories factories;
    factories.CreateShapeManager = [](TGxCustomGrid &AGrid) {
        return std::make_shared<TGxGridShapeManager>(AGrid.ShapeGraphicContext());
    };
    factories.CreateShapeControl = [](TGxCustomGrid &AGrid, IGxGridShapeManager &AManager) {
        // The cast to a reference throws std::bad_cast for a manager that is not a
        // TGxGridShapeManager.
        return std::make_unique<TShapeControl>(AGrid, dynamic_cast<TGxGridShapeManager &>(AManager));
    };
    factories.CreatePostilShape = [](TGxCell &ACell) { return std::make_shared<TGxPostilShape>(ACell); };
    factories.CreateImageShape = [](TGxCustomGrid &AGrid) { return std::make_shared<TGxImageShape>(AGrid); };
    SetGxGridShapeFactories(std::move(factories));
    TGxShapeFactoryRegistry::Register(TGxImageShapeFactory::ShapeClassName(), std::make_unique<TGxImageShapeFactory>());
}

void UnregisterGridShapesLibrary()
{
    TGxShapeFactoryRegistry::Clear();
    SetGxGridShapeFactories({});
}
